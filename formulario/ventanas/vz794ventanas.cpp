// The windows of VZ794.
