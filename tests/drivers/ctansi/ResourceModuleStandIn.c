/* An empty shared object that the tests load under the name of a core or resource module. */
int vqResourceModuleStandIn(void) { return 0; }
