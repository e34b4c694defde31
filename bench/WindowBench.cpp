// SPDX-License-Identifier: MIT
// The window's figures on the X server that DISPLAY names (run it on a private one, as
// bench/tick_figures.sh and bench/window_figures.sh do):
//   window_bench [TICKS]         what one tick with a moved pointer costs the real window, stage
//                                by stage: the sampler's X requests, the texts, the painting and
//                                what Qt's other threads spend, ticks back to back;
//   window_bench TICKS --paced   the same with the window's own timer ticking, 100 ms apart;
//   window_bench --floor TICKS MS what the least a moved tick can do costs without Qt: read the
//                                pointer and the screen around it, enlarge, and put the pixels
//                                into a window, MS milliseconds apart;
//   window_bench --move SECONDS  moves the pointer 100 times a second beside the window;
//   window_bench --start PROGRAM [ARGS...]
//                                starts the program (found on PATH) and prints its process number
//                                and the milliseconds until a window of its own is mapped.
#include "Application.h"
#include "GUIMain.h"
#include "OS.h"

#include <QCoreApplication>
#include <QDialog>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using TNanoseconds = long long;

TNanoseconds ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return TNanoseconds(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Time on a CPU of every thread of the process, as the scheduler counts it.
TNanoseconds ProcessCpu() {
    TNanoseconds total = 0;
    DIR* tasks = opendir("/proc/self/task");
    while (const dirent* task = tasks ? readdir(tasks) : nullptr) {
        if (task->d_name[0] == '.') continue;
        std::ifstream stat(std::string("/proc/self/task/") + task->d_name + "/schedstat");
        TNanoseconds onCpu = 0;
        if (stat >> onCpu) total += onCpu;
    }
    if (tasks) closedir(tasks);
    return total;
}

struct TStageTimes {
    TNanoseconds Pointer = 0, ScreenRead = 0, Magnifier = 0;
    long PointerReads = 0, ScreenReads = 0;
};

// Counts the canvas's own drawing apart from the X read around it.
class TTimedCanvas final : public TCanvas {
public:
    TTimedCanvas(TCanvas& canvas, TStageTimes& times) : Canvas(canvas), Times(times) {}
    void DrawPixels(const TRect& destination, const TPixelBlock& pixels) override {
        const TNanoseconds start = ThreadCpu();
        Canvas.DrawPixels(destination, pixels);
        Times.Magnifier += ThreadCpu() - start;
    }

private:
    TCanvas& Canvas;
    TStageTimes& Times;
};

template <typename F> auto Timed(TNanoseconds& time, long& calls, F read) {
    const TNanoseconds start = ThreadCpu();
    auto result = read();
    time += ThreadCpu() - start;
    ++calls;
    return result;
}

// The real sampler, with the time of every call it makes to the X server.
class TTimedSampler final : public TColorSampler {
public:
    TTimedSampler(std::unique_ptr<TColorSampler> sampler, TStageTimes& times)
        : Sampler_(std::move(sampler)), Times(times) {}

    void ApplyHotkey() override {
        Sampler_->Key = Key;
        Sampler_->Shift = Shift;
        Sampler_->Hotkey = Hotkey;
        Sampler_->NotifyWindow = NotifyWindow;
        Sampler_->ApplyHotkey();
    }
    TScreenColor GetColor(std::int32_t x, std::int32_t y, int area) override {
        return Timed(Times.ScreenRead, Times.ScreenReads,
                     [&] { return Sampler_->GetColor(x, y, area); });
    }
    void CopyToCanvas(const TRect& source, const TRect& destination, TCanvas& canvas) override {
        TTimedCanvas timed(canvas, Times);
        const TNanoseconds drawnBefore = Times.Magnifier;
        Timed(Times.ScreenRead, Times.ScreenReads, [&] {
            Sampler_->CopyToCanvas(source, destination, timed);
            return 0;
        });
        Times.ScreenRead -= Times.Magnifier - drawnBefore;
    }
    TPoint CursorPos() override {
        return Timed(Times.Pointer, Times.PointerReads, [&] { return Sampler_->CursorPos(); });
    }
    void SetCursorPos(TPoint p) override { Sampler_->SetCursorPos(p); }

private:
    std::unique_ptr<TColorSampler> Sampler_;
    TStageTimes& Times;
};

// Moves the pointer through a connection of the benchmark's own, outside the measured stages.
class TPointerMover {
public:
    TPointerMover() : Connection(xcb_connect(nullptr, nullptr)) {
        Root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
    }
    ~TPointerMover() { xcb_disconnect(Connection); }
    void MoveTo(int x, int y) {
        xcb_warp_pointer(Connection, XCB_NONE, Root, 0, 0, 0, 0, std::int16_t(x), std::int16_t(y));
        std::free(xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr));
    }

private:
    xcb_connection_t* Connection;
    xcb_window_t Root = 0;
};

double PerTick(TNanoseconds total, int ticks) {
    return double(total) / ticks / 1000.0;
}

void PrintStage(const char* name, TNanoseconds time, TNanoseconds whole, int ticks) {
    std::printf("  %-28s %8.1f us  %5.1f %%\n", name, PerTick(time, ticks),
                whole > 0 ? 100.0 * double(time) / double(whole) : 0.0);
}

// Moves the pointer 100 times a second over the desktop beside the window, for the real
// program's figures.
int MovePointerFor(int seconds) {
    TPointerMover mover;
    for (int i = 0; i < seconds * 100; ++i) {
        mover.MoveTo(20 + i % 400, 20 + i / 4 % 300);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

struct TFree {
    void operator()(void* p) const { std::free(p); }
};

// A window of the started process, whatever its title: peers are timed the same way.
bool IsWindowOf(xcb_connection_t* c, xcb_window_t window, xcb_atom_t pidAtom, pid_t pid) {
    const std::unique_ptr<xcb_get_property_reply_t, TFree> owner(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!owner || xcb_get_property_value_length(owner.get()) != 4) return false;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(owner.get())) ==
           std::uint32_t(pid);
}

xcb_atom_t Atom(xcb_connection_t* c, const std::string& name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, TFree> atom(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(name.size()), name.c_str()), nullptr));
    return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The map of the window is seen as the X server's event, not by polling for it.
int TimeStart(char** command) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(command[0], command);
        _exit(127);
    }
    pollfd connection{xcb_get_file_descriptor(c), POLLIN, 0};
    while (true) {
        const std::unique_ptr<xcb_generic_event_t, TFree> event(xcb_poll_for_event(c));
        if (!event) {
            if (xcb_connection_has_error(c) || poll(&connection, 1, 20'000) <= 0) break;
            continue;
        }
        if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
        const auto& map = *reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        if (map.override_redirect || !IsWindowOf(c, map.window, pidAtom, pid)) continue;
        const std::chrono::duration<double, std::milli> shown =
            std::chrono::steady_clock::now() - start;
        std::printf("%d %.1f\n", int(pid), shown.count());
        xcb_disconnect(c);
        return 0;
    }
    std::fprintf(stderr, "window_bench: %s showed no window\n", command[0]);
    xcb_disconnect(c);
    return 1;
}

// A walk over the desktop beside the window.
int WalkX(int i) {
    return 20 + i % 400;
}
int WalkY(int i) {
    return 20 + (i / 400) % 300;
}

TNanoseconds SamplerTime(const TStageTimes& times) {
    return times.Pointer + times.ScreenRead + times.Magnifier;
}

void PrintReads(const TStageTimes& times, int ticks) {
    std::printf("moved ticks: %d; X requests a tick: %.2f pointer, %.2f screen reads\n", ticks,
                double(times.PointerReads) / ticks, double(times.ScreenReads) / ticks);
}

void PrintSamplerStages(const TStageTimes& times, TNanoseconds whole, int ticks) {
    PrintStage("pointer (QueryPointer)", times.Pointer, whole, ticks);
    PrintStage("screen reads (GetImage)", times.ScreenRead, whole, ticks);
    PrintStage("magnifier drawing", times.Magnifier, whole, ticks);
}

// The window's own timer drives the ticks, each with the pointer moved since the last one, so
// that every tick starts after a rest with the caches as cold as the program's are; the
// wake-up and the event loop count with it.
int MeasurePacedTicks(TStageTimes& times, TPointerMover& mover, int ticks) {
    const TNanoseconds processBefore = ProcessCpu();
    for (int i = 0; i < ticks; ++i) {
        mover.MoveTo(WalkX(i), WalkY(i));
        for (const long reads = times.PointerReads; times.PointerReads == reads;)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
    }
    const TNanoseconds whole = ProcessCpu() - processBefore;
    PrintReads(times, ticks);
    std::printf("CPU a moved tick, whole process, the window's timer ticking: %.1f us\n",
                PerTick(whole, ticks));
    PrintSamplerStages(times, whole, ticks);
    PrintStage("texts, painting, event loop", whole - SamplerTime(times), whole, ticks);
    return 0;
}

// The least work of a moved tick, on one bare connection: the figure that the window's own
// tick is to be compared with on the same machine.
int MeasureFloor(int ticks, std::chrono::milliseconds pause) {
    constexpr int source = 33, zoom = 4, target = source * zoom;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_screen_t& screen = *xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen.root, 880, 100, 392, 600, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual, 0, nullptr);
    xcb_map_window(c, window);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    TPointerMover mover;
    std::vector<std::uint32_t> enlarged(target * target);
    TNanoseconds cpu = 0;
    for (int i = 0; i < ticks; ++i) {
        mover.MoveTo(WalkX(i), WalkY(i));
        poll(nullptr, 0, int(pause.count()));
        const TNanoseconds start = ProcessCpu();
        const std::unique_ptr<xcb_query_pointer_reply_t, TFree> pointer(
            xcb_query_pointer_reply(c, xcb_query_pointer(c, screen.root), nullptr));
        if (!pointer) {
            std::fprintf(stderr, "window_bench: the X server gave no pointer position\n");
            return 1;
        }
        const std::unique_ptr<xcb_get_image_reply_t, TFree> image(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen.root, pointer->root_x - source / 2,
                          pointer->root_y - source / 2, source, source, ~0u),
            nullptr));
        if (!image || image->depth < 24) {
            std::fprintf(stderr, "window_bench: no 32-bit image of the screen to measure with\n");
            return 1;
        }
        const auto* pixels =
            reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
        for (int y = 0; y < target; ++y)
            for (int x = 0; x < target; ++x)
                enlarged[y * target + x] = pixels[y / zoom * source + x / zoom];
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, target, target, 10, 10, 0,
                      screen.root_depth, std::uint32_t(enlarged.size() * 4),
                      reinterpret_cast<const std::uint8_t*>(enlarged.data()));
        xcb_flush(c);
        cpu += ProcessCpu() - start;
    }
    xcb_disconnect(c);
    std::printf("least moved tick without Qt, %d ticks %lld ms apart: %.1f us\n", ticks,
                static_cast<long long>(pause.count()), PerTick(cpu, ticks));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--move") return MovePointerFor(std::atoi(argv[2]));
    if (argc > 2 && std::string(argv[1]) == "--start") return TimeStart(argv + 2);
    if (argc > 3 && std::string(argv[1]) == "--floor")
        return MeasureFloor(std::atoi(argv[2]), std::chrono::milliseconds(std::atoi(argv[3])));
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 2000;
    const bool paced = argc > 2 && std::string(argv[2]) == "--paced";
    TSamplerChoice choice = CreateColorSampler();
    if (!choice.Sampler) {
        std::fprintf(stderr, "window_bench: %s\n", choice.Notice.c_str());
        return 1;
    }
    THuespotterApplication application(argc, argv);
    TStageTimes times;
    TfmColorPicker window(std::make_unique<TTimedSampler>(std::move(choice.Sampler), times));
    window.AskToClose = [](const QString&, bool&) { return true; };
    window.ExecDialog = [](QDialog&) { return int(QDialog::Rejected); };
    window.show();
    TPointerMover mover;
    // Let the window map and paint once before counting.
    for (int i = 0; i < 50; ++i) {
        mover.MoveTo(20 + i, 20);
        window.TimerTimer();
        QCoreApplication::processEvents();
    }
    times = {};

    if (paced) return MeasurePacedTicks(times, mover, ticks);

    const auto samplerTime = [&times] { return SamplerTime(times); };
    TNanoseconds texts = 0, painting = 0, moving = 0;
    const TNanoseconds processBefore = ProcessCpu();
    const TNanoseconds threadBefore = ThreadCpu();
    for (int i = 0; i < ticks; ++i) {
        mover.MoveTo(WalkX(i), WalkY(i));
        const TNanoseconds start = ThreadCpu(), samplerAtStart = samplerTime();
        window.TimerTimer();
        const TNanoseconds ticked = ThreadCpu(), samplerTicked = samplerTime();
        QCoreApplication::processEvents();
        const TNanoseconds end = ThreadCpu();
        texts += ticked - start - (samplerTicked - samplerAtStart);
        painting += end - ticked - (samplerTime() - samplerTicked);
        moving += end - start;
    }
    const TNanoseconds mainThread = ThreadCpu() - threadBefore;
    const TNanoseconds otherThreads = ProcessCpu() - processBefore - mainThread;
    // The pointer moves are the benchmark's, not the window's.
    const TNanoseconds whole = moving + otherThreads;

    PrintReads(times, ticks);
    std::printf("CPU a moved tick, whole process: %.1f us\n", PerTick(whole, ticks));
    PrintSamplerStages(times, whole, ticks);
    PrintStage("texts in the tick", texts, whole, ticks);
    PrintStage("painting and flushing", painting, whole, ticks);
    PrintStage("Qt's other threads", otherThreads, whole, ticks);
    return 0;
}
