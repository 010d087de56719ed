// A program that does nothing until it is ended: the process-list tests start it to have a known
// program running, once or twice.
#include <windows.h>

int main() {
    Sleep(INFINITE);
    return 0;
}
