#include "winlayer/program.h"

#include <memory>

#include "winlayer/application.h"
#include "winlayer/errorbox.h"
#include "winlayer/failureinfo.h"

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
