#pragma once
// The units' animation-event relay lives with the interface's widgets, whose feedback holders bind to it too;
// world code includes it from here.
#include "ui/widgets/UnitAnimEvent.hpp"
