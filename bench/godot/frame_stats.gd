# The per-frame figures both scenes print, in the words bench/report reads: every interval (µs) is
# one frame, from the start of one physics frame to the start of the next.
extends Reference

static func summary(intervals, recycled):
	var n = intervals.size()
	var total = 0
	var recycle_total = 0
	var recycle_count = 0
	for i in range(n):
		total += intervals[i]
		if recycled.size() > i and recycled[i]:
			recycle_total += intervals[i]
			recycle_count += 1
	var sorted = intervals.duplicate()
	sorted.sort()
	var median = sorted[n / 2]
	if n % 2 == 0:
		median = (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0
	var p99 = sorted[int(ceil(0.99 * n)) - 1]
	var lines = []
	lines.append("frames: %d" % n)
	lines.append("wall s: %.3f" % (total / 1e6))
	lines.append("mean ms: %.4f" % (total / 1e3 / n))
	lines.append("median ms: %.4f" % (median / 1e3))
	lines.append("p99 ms: %.4f" % (p99 / 1e3))
	lines.append("max ms: %.4f" % (sorted[n - 1] / 1e3))
	if recycle_count > 0:
		lines.append("recycle-frame mean ms: %.4f" % (recycle_total / 1e3 / recycle_count))
	lines.append("live nodes: %d" % Performance.get_monitor(Performance.OBJECT_NODE_COUNT))
	return PoolStringArray(lines).join("\n")
