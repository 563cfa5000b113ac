// The version module: one export the program reads once at start.
extern "C" __attribute__((visibility("default"))) const char* GetApplicationVersion(void) {
    return VQ_VERSION_TEXT;
}
