// A pixel file reaching up into the editing layer: the layer check must refuse it.
#include "edit/command.h"
