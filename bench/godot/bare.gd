# The engine's own floor: a single node that only times 36,000 physics frames.
extends Node

const FRAMES = 36000
const FrameStats = preload("res://frame_stats.gd")

var frame = 0
var last_ticks = -1
var intervals = []


func _physics_process(_delta):
	var now = OS.get_ticks_usec()
	if last_ticks >= 0:
		intervals.append(now - last_ticks)
	last_ticks = now
	if frame == FRAMES:
		set_physics_process(false)
		print("bare (Godot)")
		print(FrameStats.summary(intervals, []))
		get_tree().quit()
		return
	frame += 1
