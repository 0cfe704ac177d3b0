// Linked with every object of the project's libraries; running it does nothing. Its link
// is the check.
int wmain() {
    return 0;
}
