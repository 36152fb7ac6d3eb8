// pressmap: the panels of a condensed pressure file as the graphics model
// file fort.99, each panel coloured on request by its mean pressure
// coefficient, and the legend file fort.98 whose two node values are the
// colour limits.
#pragma once

#include "tio.h"

int pressmap(tio::Io& io);
