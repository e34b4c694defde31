// SPDX-License-Identifier: MIT
// The screen around the pointer as the window shows it: the swatch's colour and the magnifier's
// pixels come from one read of the screen per moved tick.
#pragma once

#include "OS.h"

#include <QImage>
#include <QSize>
#include <vector>

/** The magnifier's part of the desktop and where it is drawn, in the magnifier's coordinates. */
struct TMagnifierGeometry {
    TRect Source;
    TRect Target;
    friend bool operator==(const TMagnifierGeometry&, const TMagnifierGeometry&) = default;
};

class TScreenView {
public:
    /**
     * Reads the sample area (1, 3 or 5; 0 reads no colour) around p and the magnifier's source
     * (none when empty) in one read of the screen, and enlarges the source for the magnifier.
     */
    void Read(TColorSampler& sampler, TPoint p, int area, const TMagnifierGeometry& magnifier);
    /** Reads only the magnifier's source, keeping the colour. */
    void ReadMagnifier(TColorSampler& sampler, const TMagnifierGeometry& magnifier);

    /** The colour of the sample area as the last read gave it; 0 when none was read. */
    TScreenColor Color() const { return Color_; }
    /** The magnifier's source enlarged to its target's size; null before the first read. */
    const QImage& Magnified() const { return Magnified_; }
    /** The geometry that Magnified() was read for. */
    const TMagnifierGeometry& MagnifiedGeometry() const { return Geometry; }
    /** True when the last read changed the magnifier's pixels. */
    bool MagnifierChanged() const { return MagnifierChanged_; }

private:
    /** The enlargement of one source size to one target size, pixel by pixel. */
    struct TReplication {
        QSize Source, Target;
        std::vector<int> Columns, Rows; // the source column of each target column, and row
        static TReplication Of(QSize source, QSize target);
        QImage Enlarge(const QImage& source) const;
    };

    void Magnify(const QImage& captured, const TRect& captureRect,
                 const TMagnifierGeometry& magnifier);

    TScreenColor Color_ = 0;
    QImage Source_; // what Magnified() was enlarged from
    QImage Magnified_;
    TMagnifierGeometry Geometry;
    bool MagnifierChanged_ = false;
    TReplication Replication;
};
