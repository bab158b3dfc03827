// placeholder until the demo scene lands
