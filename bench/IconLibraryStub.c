/* The code of a library that only carries icons: the build gives it its resources. */
int LvBenchIconLibrary(void) {
    return 0;
}
