#include "program.h"

#include <memory>

#include "application.h"
#include "errorbox.h"
#include "failureinfo.h"

// A main form already made is destroyed with the application object, after the box.
int RunProgram(void (*Start)(TApplication& App)) {
    std::unique_ptr<TApplication> App;
    try {
        App = std::make_unique<TApplication>();
        Start(*App);
    } catch (...) {
        ShowLastResortBox(DescribeFailure(std::current_exception()));
        return 1;
    }
    return 0;
}
