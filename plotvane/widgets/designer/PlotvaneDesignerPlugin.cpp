/*
 * Describes the chart widget to Qt Designer and creates the instances it places on forms. Designer
 * reads the descriptive strings for its widget box and calls createWidget for each live widget.
 * The class name appears both in name() and in the XML of domXml(), and the two have to stay equal
 * to the real class name, namespace included.
 */
#include "PlotvaneDesignerPlugin.h"

#include <QIcon>

#include "plotvane/PlotvaneWidget.h"

PlotvaneDesignerPlugin::PlotvaneDesignerPlugin(QObject* parent) : QObject(parent) {}

QString PlotvaneDesignerPlugin::name() const {
  return QStringLiteral("plotvane::PlotvaneWidget");
}

QString PlotvaneDesignerPlugin::group() const {
  return QStringLiteral("Plotvane");
}

QString PlotvaneDesignerPlugin::toolTip() const {
  return QStringLiteral("A chart with 16 layers of independently scaled data");
}

QString PlotvaneDesignerPlugin::whatsThis() const {
  return QStringLiteral(
      "A Plotvane chart: lines, marks and text on up to 16 layers, each with its own axes; pan, "
      "zoom, a legend and a value readout.");
}

QString PlotvaneDesignerPlugin::includeFile() const {
  // Code generated from a form includes this path, so it must resolve from the include directories
  // of the program using the widget.
  return QStringLiteral("plotvane/PlotvaneWidget.h");
}

QIcon PlotvaneDesignerPlugin::icon() const {
  return QIcon();
}

bool PlotvaneDesignerPlugin::isContainer() const {
  // Designer does not let other widgets be dropped into the chart as children.
  return false;
}

// The sample line belongs to the instance made here. Code generated by uic constructs the widget
// itself and does not get the line.
QWidget* PlotvaneDesignerPlugin::createWidget(QWidget* parent) {
  auto* widget = new plotvane::PlotvaneWidget(parent);
  // Something to look at on the form: a rising line across the default ranges.
  widget->addLine(QList<QPointF>{{0.0, 0.1}, {0.3, 0.4}, {0.6, 0.3}, {1.0, 0.9}});
  return widget;
}

bool PlotvaneDesignerPlugin::isInitialized() const {
  return FInitialized;
}

void PlotvaneDesignerPlugin::initialize(QDesignerFormEditorInterface*) {
  // The form editor is not needed because no extensions are registered with it; the flag only
  // backs isInitialized().
  FInitialized = true;
}

QString PlotvaneDesignerPlugin::domXml() const {
  return QStringLiteral(
      "<ui language=\"c++\">\n"
      " <widget class=\"plotvane::PlotvaneWidget\" name=\"plotvane\">\n"
      "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>280</width>"
      "<height>200</height></rect></property>\n"
      " </widget>\n"
      "</ui>\n");
}
