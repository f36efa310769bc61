#pragma once
// The loosely typed argument array of an event, and the handler type that receives it.
// Handlers get the emitter's own array (not a copy), so an element set by one handler is
// seen by the next and by the emitter.
#include <any>
#include <vector>

#include "framework/events/LmDelegate.h"

using LmEventArgs = std::vector<std::any>;
using LmEventHandler = LmDelegate<void(LmEventArgs&)>;
