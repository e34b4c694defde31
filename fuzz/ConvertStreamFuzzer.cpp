// SPDX-License-Identifier: MIT
// "convert --to rgb -" over any bytes: one answer per line, the colour as the typed value rules
// say or an empty line, exit status 2 when a line held no colour; and memory that does not grow
// with the length of a line: one of a megabyte converts within a bound far below that.
#include "CommandLine.h"
#include "FuzzSupport.h"
#include "TypedValueReference.h"

#include <algorithm>
#include <sanitizer/allocator_interface.h>
#include <string>

namespace {

constexpr std::size_t LongLineSize = 1 << 20;
// The read block and the program's own small buffers; a line kept whole would need a megabyte.
constexpr std::size_t MemoryBound = 256 << 10;

std::size_t PeakBytes = 0;

void NoteAllocation(const volatile void*, std::size_t) {
    PeakBytes = std::max(PeakBytes, __sanitizer_get_current_allocated_bytes());
}

void NoteFree(const volatile void*) {}

// A temporary file holding the bytes, read from its start.
std::FILE* InputFile(std::string_view bytes) {
    std::FILE* file = std::tmpfile();
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    std::rewind(file);
    return file;
}

std::string ReadAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;)
        text.append(block, n);
    return text;
}

int Convert(std::FILE* in, std::FILE* out) {
    std::FILE* err = std::fopen("/dev/null", "w");
    TCommandContext context;
    context.In = in;
    context.Out = out;
    context.Err = err;
    const std::optional<int> status = RunCommandLine({"convert", "--to", "rgb", "-"}, context);
    std::fclose(err);
    FUZZ_CHECK(status.has_value());
    return *status;
}

// Lines end at LF; a last line without one counts unless it is empty.
std::string ReferenceAnswers(std::string_view input, bool& allColours) {
    std::string answers;
    allColours = true;
    while (!input.empty()) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        if (const auto color = ReferenceTypedColor(input.substr(0, end))) {
            answers += std::to_string(*color & 0xFF) + ", " + std::to_string(*color >> 8 & 0xFF) +
                       ", " + std::to_string(*color >> 16);
        } else {
            allColours = false;
        }
        answers += '\n';
        input.remove_prefix(std::min(end + 1, input.size()));
    }
    return answers;
}

void CheckAnswers(std::string_view input) {
    std::FILE* in = InputFile(input);
    std::FILE* out = std::tmpfile();
    const int status = Convert(in, out);
    bool allColours = true;
    FUZZ_CHECK(ReadAll(out) == ReferenceAnswers(input, allColours));
    FUZZ_CHECK(status == (allColours ? 0 : 2));
    std::fclose(in);
    std::fclose(out);
}

// The bytes without their line breaks, repeated to one line of a megabyte: longer than any
// colour value, so it is answered as none, and read through without being kept whole.
void CheckLongLine(std::string_view bytes) {
    std::string line(bytes);
    std::erase(line, '\n');
    if (line.empty()) return;
    std::string input;
    while (input.size() < LongLineSize)
        input += line;
    input += '\n';
    std::FILE* in = InputFile(input);
    std::FILE* out = std::tmpfile();
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    PeakBytes = before;
    const int status = Convert(in, out);
    FUZZ_CHECK(PeakBytes - before < MemoryBound);
    FUZZ_CHECK(ReadAll(out) == "\n");
    FUZZ_CHECK(status == 2);
    std::fclose(in);
    std::fclose(out);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view input = AsText(data, size);
    CheckAnswers(input);
    CheckLongLine(input);
    return 0;
}
