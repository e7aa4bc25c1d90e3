// Logic of the support program.
