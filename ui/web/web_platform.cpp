#include "ui/platform.h"
