// Breaking a bag item down into materials from the tooltip's "resolve" button.
#pragma once

class UI;
class ClientItem;

// "clicked" of the tooltip's "resolve" button; its user data is the cell.
void onResolveBtnUP(UI* button, void* itemId);
// The quantity dialog's answer: sends the resolve request for that count.
void ResolveItem(const ClientItem* item, int count, void* user);
