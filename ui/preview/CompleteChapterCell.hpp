#pragma once
// CompleteChapterCell: a cell class that stands with the previews as a plain class, with no fields and no
// behaviour; nothing in the game makes one.
namespace ore {

class CompleteChapterCell {};

}  // namespace ore
