/* A stand-in for a core or resource module: loadable, and nothing else. */
int vq_fake_resource_module = 1;
