// Emscripten library functions of our own, in place of the runtime's.
mergeInto(LibraryManager.library, {
  // The canvas's backing store follows the device's pixel ratio up to 2: a phone at 2.6 or 3 would
  // otherwise shade twice the pixels for a picture the eye cannot tell apart.
  emscripten_get_device_pixel_ratio__sig: "d",
  emscripten_get_device_pixel_ratio: function () {
    return Math.min(2, (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0);
  },
});
