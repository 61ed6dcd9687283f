#pragma once
// The boat shop's authored content: the scene "Buy" with the run scene's boats in a row on the
// water (in the run's order, each with its number and price), the camera rig that glides along the
// row with a pool of light under the boat in focus, the shop's interface (balances, arrows, the
// locked and selected boxes, the price, the buy offer, back) and its start-up BuyScene. The app
// calls RegisterShopContent once at start-up, after the UI content (the kit's sprites).
//
//   RegisterShopContent();
//   world.LoadScene(Scenes::Shop);                // "Buy"
namespace tw {

class BoatBuyingSelection;

// Price in coins of boat `index` of the row (boat 0 is free): each next boat after a few good
// runs, or sooner with the free-coins videos.
int ShopBoatPrice(int index);

void RegisterShopContent();
// The scene's builder: the row, the camera rig, the controller "BuyController" and the interface.
void BuildShopScene();
// The interface on its own canvas, wired into `shop`.
void BuildShopInterface(BoatBuyingSelection& shop);

} // namespace tw
