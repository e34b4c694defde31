// SPDX-License-Identifier: MIT
#include "OS.h"
#include "OSWin.h"

TSamplerChoice CreateColorSampler() {
    try {
        return {std::make_unique<TColorSamplerWin>(), "", ""};
    } catch (const TSystemError& e) {
        return {nullptr, "cannot read the display: " + e.Text(), ""};
    }
}
