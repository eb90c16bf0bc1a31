#include "app/SceneAssembly.h"

#include "app/txApplication.h"
#include "app/txIniFile.h"
#include "engine/txEngine.h"

void AssembleScene(txApplication&, txEngine&, const txIniFile&) {}
