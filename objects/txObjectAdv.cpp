#include "objects/txObjectAdv.h"

// The parts keep the address of the program field only: it is filled in later, by Init.
txObjectAdv::txObjectAdv() : txObjColor(&program), txObjTexture(&program) {}

txObjectAdv::~txObjectAdv() { texture.Release(); }
