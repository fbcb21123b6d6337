#pragma once

#include "rirare/graph/forms/GraphLayers.h"

namespace tallix::rirare::testing {

// The element families the filter works on, each with its template: item labels and shadows of
// the four pairs, the pair lines with their end marks and both circle sets.
inline void addFilterFamilies(GraphScene &scene)
{
    for (int p = 0; p < 4; ++p) {
        scene.addFamily(pairFamilies(p).label, ElementKind::Label);
        scene.addFamily(pairFamilies(p).shadow, ElementKind::Label);
        if (p > 0) {
            scene.addFamily(pairFamilies(p).line, ElementKind::Line);
            scene.addFamily(pairFamilies(p).endBlob, ElementKind::Shape);
        }
    }
    scene.addFamily(kCircleFamilies[0], ElementKind::Shape);
    scene.addFamily(kCircleFamilies[1], ElementKind::Shape);
}

}  // namespace tallix::rirare::testing
