/*
 * Picks the file backend at each call, native by default.
 */
#include "core/textfiles_platform.h"

namespace {
// Not owned: must outlive its use.
TFileApi* Current = nullptr;
}

TFileApi& CurrentFileApi() { return Current != nullptr ? *Current : NativeFileApi(); }

void SetFileApi(TFileApi* Api) { Current = Api; }
