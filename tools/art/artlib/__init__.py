"""Drawing, packing and writing helpers of the art generator."""
