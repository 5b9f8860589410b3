// What a program may call in the shared libraries. They are built with every symbol hidden, so
// that the renderer's and the Qt host's internals stay inside; the classes and functions of the
// installed headers carry PLOTVANE_EXPORT. PLOTVANE_INTERNAL_EXPORT marks the few internal
// functions one of the chart's own libraries calls in another (their headers are not installed).
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define PLOTVANE_EXPORT __attribute__((visibility("default")))
#else
#define PLOTVANE_EXPORT
#endif
#define PLOTVANE_INTERNAL_EXPORT PLOTVANE_EXPORT
