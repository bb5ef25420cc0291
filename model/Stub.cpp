// placeholder until the model sources land
