/* The code of a library that only carries icons: the test builds its resources. */
int LvPictureIconLibrary(void) {
    return 0;
}
