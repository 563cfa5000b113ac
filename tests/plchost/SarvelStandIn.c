/* Stands in for the version 1.0 utility library, whose rules never make two of this
 * system's PLCs compatible: IsConvertiblePLC answers true only for the four ids named by
 * VQ_TEST_CONVERTIBLE ("new manufacturer,new model,current manufacturer,current model"). */
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

__attribute__((visibility("default"))) bool IsConvertiblePLC(uint8_t newManufacturer, uint8_t newModel,
                                                             uint8_t currentManufacturer,
                                                             uint8_t currentModel) {
    const char* wanted = getenv("VQ_TEST_CONVERTIBLE");
    char asked[32];
    snprintf(asked, sizeof asked, "%u,%u,%u,%u", newManufacturer, newModel, currentManufacturer,
             currentModel);
    return wanted != NULL && strcmp(wanted, asked) == 0;
}
