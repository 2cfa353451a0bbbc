#pragma once
// The model of the run in progress lives in state/home; this name stays for the architecture's registration.
#include "state/home/HomeModel.hpp"
