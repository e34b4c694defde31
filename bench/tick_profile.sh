#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where a moved tick goes, stage by stage: the program runs under callgrind on a private X
# server, and only the 5 seconds in which the pointer moves 100 times a second are counted
# (50 ticks), every thread of the program included.
set -euo pipefail
source "$(dirname "$0")/private_display.sh"
seconds=5

# The chequered root window of the tick's CPU figures: every moved tick sees new pixels.
chequer_root "$runtime"
profile=$runtime/callgrind.out
read -r pid _ < <("$window_bench" --start valgrind --tool=callgrind --callgrind-out-file="$profile" \
    "$binary")
sleep 3
callgrind_control --zero "$pid" >/dev/null 2>&1
"$window_bench" --move "$seconds"
callgrind_control --dump "$pid" >/dev/null 2>&1
stop "$pid"
pid=

stages=(
    "the timer's tick|TfmColorPicker::TimerTimer("
    "  pointer and screen reads, magnifier's pixels|TMagnifier::FollowPointer("
    "    of which the enlarging|TScreenView::TReplication::Enlarge("
    "  the two lines' texts laid out|TPointerLabel::ShowText("
    "painting and flushing (Qt's repaint)|QWidgetRepaintManager::sync("
    "  the two lines drawn|TPointerLabel::paintEvent("
    "  the magnifier drawn|TMagnifier::PaintZoom("
    "  the swatch drawn|TMagnifier::PaintSwatch("
    "  painters begun (one a widget)|QPainter::begin("
    "  backing store flushed to X|QBackingStore::flush("
    "enabled states when idle|TfmColorPicker::UpdateActions("
)
callgrind_stages "$profile".1 "instructions while the pointer moves, ${seconds} s" $((seconds * 10)) \
    "${stages[@]}"
