/* A library a test module needs and no installation has. */
#pragma once

#include <stddef.h>

__attribute__((visibility("default"))) void AbsentLibraryFill(char* text, size_t size);
