/* A table here is its size. */
int distro_get_table_size(const int* table) { return *table; }
