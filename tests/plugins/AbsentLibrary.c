/*
 * Writes the word absent into the caller's buffer, cut to fit.
 */
#include "AbsentLibrary.h"

#include <stdio.h>

void AbsentLibraryFill(char* text, size_t size) { snprintf(text, size, "%s", "absent"); }
