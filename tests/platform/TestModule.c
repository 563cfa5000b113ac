/* A module for the loader tests. */
#include <stdint.h>

__attribute__((visibility("default"))) const uint8_t TestModuleCode = 42;

__attribute__((visibility("default"))) int32_t TestModuleTwice(int32_t value) { return 2 * value; }
