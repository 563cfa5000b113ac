// The small projects of the command tests are those of the application services' tests.
#pragma once

#include "app/AppTestSupport.h"
