#pragma once

// The printers' former name, kept while tests written in parallel still include it.
#include "Printers.h"
