/*
 * Keeps this component's pointer in the render list while enabled; listed_ lets the destructor
 * withdraw one destroyed still enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderList.h"

namespace tw {

void MeshRenderer::OnEnable() {
    RenderList<MeshRenderer>::Add(this);
    listed_ = true;
}

void MeshRenderer::OnDisable() {
    RenderList<MeshRenderer>::Remove(this);
    listed_ = false;
}

MeshRenderer::~MeshRenderer() {
    if (listed_) RenderList<MeshRenderer>::Remove(this);
}

} // namespace tw
