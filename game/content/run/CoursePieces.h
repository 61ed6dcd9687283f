#pragma once
// The challenge pieces of the course: rocks, logs, buoys, gates, a crocodile, coin lines and arcs,
// and mixed pieces, each registered as a template under "Run/Challenges/...". A piece's origin
// sits on a spawn point; its obstacles stay within course::kPieceHalfLength of it along z and inside
// the banks, and every piece leaves a way through for a boat at full steering and top speed.
#include <string>
#include <vector>

namespace tw::pieces {

// Every piece template path, in a fixed order.
const std::vector<std::string>& All();
// The scroller's pool: every piece, plus one empty entry that leaves a spawn point free.
const std::vector<std::string>& Pool();

void RegisterTemplates();

} // namespace tw::pieces
