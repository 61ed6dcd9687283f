# A coin. Once the magnet gives it a target it glides toward the boat in its own physics frame.
extends Area

var target = null
var course = null
var taken = false
var moved_in = -1 # the course frame in which the course moved it (the frame it was targeted)


func _ready():
	set_physics_process(false)


func _physics_process(_delta):
	# A node that starts processing during a frame may or may not be called in that same frame:
	# the course has already moved it then.
	if taken or moved_in == course.frame - 1:
		return
	home()


func home():
	var p = global_transform.origin
	var goal = Vector3(target.translation.x, p.y, target.translation.z)
	global_transform.origin = p + (goal - p) * (course.DT * 10.0)
