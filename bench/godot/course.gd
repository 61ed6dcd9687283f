# The course workload (bench/README.md) in Godot 3: 36,000 physics frames of an endless course of
# trigger areas, a weaving boat, a magnet query every 0.1 s and segments recycled with freshly
# instanced pieces. The root's _physics_process is the first node processed in each frame: it times
# the frame, then runs the frame's steps; the boat's overlaps arrive in the signal flush before it.
extends Node

const FRAMES = 36000
const DT = 1.0 / 60.0
const SEGMENT_COUNT = 6
const SEGMENT_LENGTH = 30.0
const SPAWN_POINTS = [Vector2(-3.0, 7.5), Vector2(-1.0, 12.5), Vector2(1.0, 17.5), Vector2(3.0, 22.5)]
const BOAT_LAYER = 1
const COIN_LAYER = 2
const OBSTACLE_LAYER = 4
const PICKUP_LAYER = 8

const Coin = preload("res://coin.gd")
const FrameStats = preload("res://frame_stats.gd")

var templates = []
var pickup_scene
var rng = 2463534242
var segments = []
var boat
var magnet_query
var magnet_shape # the query keeps only the shape's id: the course keeps the shape
var just_targeted = []

var frame = 0
var last_ticks = -1
var intervals = []
var recycled = []
var recycled_now = false

var pieces = 0
var pickups_spawned = 0
var recycles = 0
var template_sum = 0
var magnet_queries = 0
var distance = 0.0
var coins = 0
var hits = 0
var pickups = 0
var magnetised = 0


func _ready():
	for k in range(10):
		templates.append(make_template(k))
	pickup_scene = pack(make_area(PICKUP_LAYER, 0, sphere(0.5)))
	boat = make_area(BOAT_LAYER, COIN_LAYER | OBSTACLE_LAYER | PICKUP_LAYER, box(Vector3(0.5, 0.5, 1.0)))
	boat.connect("area_entered", self, "_on_boat_entered")
	add_child(boat)
	for i in range(SEGMENT_COUNT):
		var segment = Spatial.new()
		segment.translation = Vector3(0.0, 0.0, SEGMENT_LENGTH * i)
		add_child(segment)
		segments.append(segment)
		spawn_pieces(segment)
	magnet_query = PhysicsShapeQueryParameters.new()
	magnet_shape = sphere(5.0)
	magnet_query.set_shape(magnet_shape)
	magnet_query.collision_mask = COIN_LAYER
	magnet_query.collide_with_areas = true
	magnet_query.collide_with_bodies = false


func _physics_process(_delta):
	var now = OS.get_ticks_usec()
	if last_ticks >= 0:
		intervals.append(now - last_ticks)
		recycled.append(recycled_now)
	last_ticks = now
	if frame == FRAMES:
		set_physics_process(false)
		report()
		get_tree().quit()
		return
	recycled_now = false
	var t = frame * DT
	if frame % 6 == 0:
		magnet()
	var speed = min(18.0, 8.0 + 0.16 * t)
	boat.translation = Vector3(3.0 * sin(t), 0.0, 0.0)
	var step = speed * DT
	distance += step
	for segment in segments:
		segment.translation.z -= step
	while segments[0].translation.z + SEGMENT_LENGTH <= -15.0:
		recycle()
	# Coins targeted in this frame glide now; from the next frame on, in their own physics frame.
	for coin in just_targeted:
		if is_instance_valid(coin) and not coin.taken:
			coin.home()
	just_targeted.clear()
	frame += 1


# Step 1: a coin is counted and removed, an obstacle is a hit and the run goes on, a pickup is
# counted and removed.
func _on_boat_entered(area):
	if area.collision_layer == COIN_LAYER:
		if area.taken:
			return
		area.taken = true
		coins += 1
		area.queue_free()
	elif area.collision_layer == OBSTACLE_LAYER:
		hits += 1
	elif area.collision_layer == PICKUP_LAYER:
		pickups += 1
		area.queue_free()


# Step 2: coins within 5.5 of the boat's position (both from the end of the last frame) without a
# target get the boat as their target.
func magnet():
	magnet_queries += 1
	var at = boat.translation
	magnet_query.transform = Transform(Basis(), at)
	var found = boat.get_world().direct_space_state.intersect_shape(magnet_query, 64)
	for hit in found:
		var coin = hit.collider
		if coin == null or coin.taken or coin.target != null:
			continue
		if coin.global_transform.origin.distance_to(at) >= 5.5:
			continue
		coin.target = boat
		coin.course = self
		coin.moved_in = frame
		coin.set_physics_process(true)
		just_targeted.append(coin)
		magnetised += 1


func recycle():
	var segment = segments.pop_front()
	segment.translation.z = segments.back().translation.z + SEGMENT_LENGTH
	for piece in segment.get_children():
		piece.queue_free()
	spawn_pieces(segment)
	segments.push_back(segment)
	recycles += 1
	recycled_now = true


func spawn_pieces(segment):
	for point in SPAWN_POINTS:
		var k = next_random() % 10
		template_sum += k
		var piece = templates[k].instance()
		piece.translation = Vector3(point.x, 0.0, point.y)
		pieces += 1
		if pieces % 5 == 0:
			var pickup = pickup_scene.instance()
			pickup.translation = Vector3(0.0, 0.5, -6.0)
			piece.add_child(pickup)
			pickups_spawned += 1
		segment.add_child(piece)


# Marsaglia's xorshift32 (13, 17, 5), kept to 32 bits.
func next_random():
	var x = rng
	x ^= (x << 13) & 0xFFFFFFFF
	x ^= x >> 17
	x ^= (x << 5) & 0xFFFFFFFF
	rng = x
	return x


func make_template(k):
	var root = Spatial.new()
	for j in range(3):
		var obstacle = make_area(OBSTACLE_LAYER, 0, box(Vector3(0.3 + 0.02 * k, 0.5, 0.4)))
		obstacle.translation = Vector3(0.6 * (((k + j) % 3) - 1), 0.5, -4.0 + 4.0 * j)
		own(root, obstacle)
	for j in range(3):
		var coin = make_area(COIN_LAYER, 0, sphere(0.5))
		coin.set_script(Coin)
		coin.translation = Vector3(0.6 * (((2 * k + j + 1) % 3) - 1), 0.5, -2.0 + 4.0 * j)
		own(root, coin)
	var scene = PackedScene.new()
	scene.pack(root)
	root.free()
	return scene


func pack(node):
	for child in node.get_children():
		child.owner = node
	var scene = PackedScene.new()
	scene.pack(node)
	node.free()
	return scene


func own(root, node):
	root.add_child(node)
	node.owner = root
	for child in node.get_children():
		child.owner = root


# An area on `layer` that looks for `mask`; with no mask it only is looked for.
func make_area(layer, mask, shape):
	var area = Area.new()
	area.collision_layer = layer
	area.collision_mask = mask
	area.monitoring = mask != 0
	var collision = CollisionShape.new()
	collision.shape = shape
	area.add_child(collision)
	return area


func box(half_extents):
	var shape = BoxShape.new()
	shape.extents = half_extents
	return shape


func sphere(radius):
	var shape = SphereShape.new()
	shape.radius = radius
	return shape


func report():
	print("course workload (Godot): %d frames of 1/60 s" % FRAMES)
	print("pieces spawned: %d" % pieces)
	print("pickups spawned: %d" % pickups_spawned)
	print("segment recycles: %d" % recycles)
	print("sum of template idx: %d" % template_sum)
	print("magnet queries: %d" % magnet_queries)
	print("distance: %.3f" % distance)
	print("coins: %d" % coins)
	print("hits: %d" % hits)
	print("pickups: %d" % pickups)
	print("coins magnetised: %d" % magnetised)
	print("physics: %s" % ProjectSettings.get_setting("physics/3d/physics_engine"))
	print(FrameStats.summary(intervals, recycled))
