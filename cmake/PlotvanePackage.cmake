# What `cmake --install` puts under the prefix: the libraries, their public headers, the CMake
# package (Plotvane::Plotvane and one target per library), plotvane.pc and the demo program.
include(CMakePackageConfigHelpers)

# Each library is installed as libplotvane_<suffix> and exported as Plotvane::<Name>.
set(PLOTVANE_EXPORTED
  plotvane_graphics graphics Graphics
  plotvane_platform platform Platform
  zrb_base base Base
  zrb_scale scale Scale
  zrb_chart chart Chart
  plotvane_widgets widgets Widgets)
set(PLOTVANE_INSTALLED_TARGETS "")
set(PLOTVANE_PC_LIBS "")
while(PLOTVANE_EXPORTED)
  list(POP_FRONT PLOTVANE_EXPORTED target suffix name)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME plotvane_${suffix}
    EXPORT_NAME ${name}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  add_library(Plotvane::${name} ALIAS ${target})
  list(APPEND PLOTVANE_INSTALLED_TARGETS ${target})
  # A linker reads static archives once, so the ones depended on come last.
  list(PREPEND PLOTVANE_PC_LIBS -lplotvane_${suffix})
endwhile()
list(JOIN PLOTVANE_PC_LIBS " " PLOTVANE_PC_LIBS)

# Plotvane::Plotvane brings everything: the chart, its axes and the widgets.
add_library(plotvane_all INTERFACE)
set_target_properties(plotvane_all PROPERTIES EXPORT_NAME Plotvane)
target_link_libraries(plotvane_all INTERFACE plotvane_widgets)
add_library(Plotvane::Plotvane ALIAS plotvane_all)
list(APPEND PLOTVANE_INSTALLED_TARGETS plotvane_all)

install(TARGETS ${PLOTVANE_INSTALLED_TARGETS} EXPORT PlotvaneTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS plotvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The installed headers are exactly those the two start headers reach through their includes:
# what a program needs to use the chart, and nothing of the renderer, the device or the Qt side
# of the platform. A header becomes public by being included from a public one.
function(plotvane_public_headers out)
  set(todo ${PLOTVANE_TOP_HEADERS})
  set(found "")
  while(todo)
    list(POP_FRONT todo header)
    if(header IN_LIST found)
      continue()
    endif()
    list(APPEND found ${header})
    set(path ${PLOTVANE_SOURCE_ROOT}/${header})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]plotvane/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^<\"]*[<\"]plotvane/([^>\"]+)[>\"].*$" "\\1" name "${line}")
      list(APPEND todo ${name})
    endforeach()
  endwhile()
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()
plotvane_public_headers(PLOTVANE_PUBLIC_HEADERS)
foreach(header ${PLOTVANE_PUBLIC_HEADERS})
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PLOTVANE_SOURCE_ROOT}/${header}
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/plotvane/${folder})
endforeach()

set(PLOTVANE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Plotvane)
install(EXPORT PlotvaneTargets NAMESPACE Plotvane:: DESTINATION ${PLOTVANE_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/PlotvaneConfig.cmake.in
  ${PROJECT_BINARY_DIR}/PlotvaneConfig.cmake INSTALL_DESTINATION ${PLOTVANE_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/PlotvaneConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PlotvaneConfig.cmake
              ${PROJECT_BINARY_DIR}/PlotvaneConfigVersion.cmake
        DESTINATION ${PLOTVANE_CMAKE_DIR})

# The file finds the prefix from its own place, so that it stays right wherever the tree is
# installed (`cmake --install --prefix` included).
file(RELATIVE_PATH PLOTVANE_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" PLOTVANE_PC_TO_PREFIX "${PLOTVANE_PC_TO_PREFIX}")
# SVG export links Qt's SVG module privately: `pkg-config --static` reads it from Requires.private,
# and static libraries ask for it in every link.
set(PLOTVANE_PC_REQUIRES "Qt6PrintSupport Qt6Widgets Qt6Gui Qt6Core")
if(NOT BUILD_SHARED_LIBS)
  string(APPEND PLOTVANE_PC_REQUIRES " Qt6Svg")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/plotvane.pc.in ${PROJECT_BINARY_DIR}/plotvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/plotvane.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
