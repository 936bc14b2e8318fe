/*
 * Swaps the materials of the child meshes found at start for the damage material, then puts the
 * saved ones back after a delay. Each renderer has its own record of saved materials and pending
 * restore, and a repeated Play restarts the delay.
 */
#include "units/MeshRenderersDamageEffect.h"

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Tweens.h"

void MeshRenderersDamageEffect::Start() {
    _meshRenderers = gameObject().GetComponentsInChildren<engine::MeshRenderer>(false);
    _flashes.clear();
    for (engine::MeshRenderer* renderer : _meshRenderers) _flashes.push_back({renderer, {}, nullptr});
}

void MeshRenderersDamageEffect::Play() {
    for (Flash& flash : _flashes) {
        if (!flash.renderer) continue;
        // A flash still showing keeps the materials it saved: saving the flash
        // material itself would leave the mesh flashing for good.
        const bool showing = flash.restore && flash.restore->IsActive();
        if (showing)
            flash.restore->Kill(false);
        else
            flash.original = flash.renderer->Materials();

        // One entry per slot: a mesh with three materials gets the damage material three times.
        flash.renderer->SetMaterials(
            std::vector<engine::MaterialPtr>(flash.original.size(), _damageMaterial));
        // The callback holds this address, so _flashes must not grow or be cleared while a restore
        // is pending.
        Flash* self = &flash;
        flash.restore = engine::Tweens::DelayedCall(
            _duration, [this, self] { Restore(*self); }, true);
        flash.restore->SetLink(gameObject());
    }
}

void MeshRenderersDamageEffect::Restore(Flash& flash) {
    if (flash.renderer) flash.renderer->SetMaterials(flash.original);
    flash.restore.reset();
}
