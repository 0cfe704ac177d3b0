/* A library that only carries the icons of IconFixture.rc. */
int LvFormatsIconFixture(void) {
    return 0;
}
