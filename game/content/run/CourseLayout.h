#pragma once
// The run course's measures, in world units. The boat sits at the origin facing +z; the river runs
// along z between banks at |x| = kRiverHalfWidth; segments of kSegmentLength are laid end to end,
// each with spawn points every kSpawnSpacing (so neighbouring pieces are kSpawnSpacing apart, across
// segment seams too). A piece keeps its obstacles within kPieceHalfLength of its origin.
namespace tw::course {

constexpr float kRiverHalfWidth = 7.0f;
constexpr float kBankWidth = 9.0f;
constexpr float kBankHeight = 1.0f;
constexpr float kSegmentLength = 48.0f;
constexpr int kSegmentCount = 6;
constexpr int kSpawnPointsPerSegment = 2;
constexpr float kSpawnSpacing = kSegmentLength / kSpawnPointsPerSegment;
constexpr float kFirstSpawnZ = kSpawnSpacing * 0.5f; // of a segment, from its origin
constexpr float kFirstSegmentZ = -12.0f;             // origin of the segment under the boat at load
constexpr float kPieceHalfLength = 10.0f;

// The boat's hit sphere.
constexpr float kBoatRadius = 0.8f;
constexpr float kBoatColliderHeight = 0.4f; // centre above the boat's origin

// Object layer of pickups (the magnet only asks triggers; the layer just keeps them apart in dumps).
constexpr int kPickupLayer = 8;

} // namespace tw::course
