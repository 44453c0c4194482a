// The source the tests' precompiled headers are made for: the test programs reuse them, so
// GoogleTest and Qt's widgets are parsed once a build instead of once a test source.
