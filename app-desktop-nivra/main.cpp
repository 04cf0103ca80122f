/*
 * Hands control to the library's start-up and returns its exit code.
 */
#include "app_desktop_nivra/run.h"

int main() {
    return nivra::lib::run();
}
