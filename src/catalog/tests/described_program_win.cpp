// A program that describes itself in its version information and does nothing else: the tests
// name new entries after such a description.
int main() { return 0; }
