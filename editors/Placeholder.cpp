// placeholder until the editors land
