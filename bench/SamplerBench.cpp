// SPDX-License-Identifier: MIT
// What the X11 sampler's reads cost next to the bare round trips they are made of, on the X
// server that DISPLAY names.
#include "OSX11.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// The middle of any screen large enough for the 33x33 copy.
constexpr std::int32_t X = 100, Y = 100;

struct TFree {
    void operator()(void* p) const { std::free(p); }
};

class TNullCanvas final : public TCanvas {
public:
    void DrawPixels(const TRect&, const TPixelBlock& pixels) override {
        benchmark::DoNotOptimize(pixels.Pixels);
    }
};

TColorSamplerX11& Sampler() {
    static TColorSamplerX11 sampler;
    return sampler;
}

/** A plain connection of the benchmark's own, for the bare round trips. */
struct TBareConnection {
    TBareConnection() : Connection(xcb_connect(nullptr, nullptr)) {
        Root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
    }
    ~TBareConnection() { xcb_disconnect(Connection); }
    xcb_connection_t* Connection;
    xcb_window_t Root = 0;
};

TBareConnection& Bare() {
    static TBareConnection bare;
    return bare;
}

void BM_BareQueryPointer(benchmark::State& state) {
    xcb_connection_t* c = Bare().Connection;
    for (auto _ : state) {
        const std::unique_ptr<xcb_query_pointer_reply_t, TFree> reply(
            xcb_query_pointer_reply(c, xcb_query_pointer(c, Bare().Root), nullptr));
        if (!reply) state.SkipWithError("QueryPointer failed");
        benchmark::DoNotOptimize(reply.get());
    }
}
BENCHMARK(BM_BareQueryPointer);

void BM_CursorPos(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Sampler().CursorPos());
}
BENCHMARK(BM_CursorPos);

void BM_BareGetImage(benchmark::State& state) {
    xcb_connection_t* c = Bare().Connection;
    const auto side = std::uint16_t(state.range(0));
    const auto half = std::int16_t(side / 2);
    for (auto _ : state) {
        const std::unique_ptr<xcb_get_image_reply_t, TFree> reply(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, Bare().Root, std::int16_t(X - half),
                          std::int16_t(Y - half), side, side, ~std::uint32_t{0}),
            nullptr));
        if (!reply) state.SkipWithError("GetImage failed");
        benchmark::DoNotOptimize(reply.get());
    }
}
BENCHMARK(BM_BareGetImage)->Arg(1)->Arg(5)->Arg(33)->ArgName("side");

void BM_GetColor(benchmark::State& state) {
    const int area = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Sampler().GetColor(X, Y, area));
}
BENCHMARK(BM_GetColor)->Arg(1)->Arg(3)->Arg(5)->ArgName("area");

void BM_CopyToCanvas33x33(benchmark::State& state) {
    TNullCanvas canvas;
    for (auto _ : state)
        Sampler().CopyToCanvas({X - 16, Y - 16, X + 17, Y + 17}, {1, 1, 100, 100}, canvas);
}
BENCHMARK(BM_CopyToCanvas33x33);

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::puts("sampler_bench: DISPLAY names no X server; nothing measured");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
