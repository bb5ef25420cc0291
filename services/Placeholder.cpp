// placeholder until the services window lands
