#include "Scene/MainScene.h"

MainScene* MainScene::create()
{
    return engine::createAndInit<MainScene>();
}

bool MainScene::init()
{
    return engine::Layer::init();
}
