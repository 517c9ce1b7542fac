#pragma once

#include "platform/core/Ref.h"

class CustomWindow;

/// One window id of the navigator: the window's class name and how to build it. A null
/// build means the window does not exist yet.
struct WindowTableRow {
    int id;
    const char* name;
    ld::RefPtr<CustomWindow> (*build)();
};

/// The whole table, in id order.
const WindowTableRow* windowTableBegin();
const WindowTableRow* windowTableEnd();
