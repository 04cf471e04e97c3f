// The window classes that the main menu can open. A new method window adds
// its include and one line here.
// The differentiation windows.
#include "methods/differentiation/UDerivada.h"
#include "methods/differentiation/UDerivadaLag.h"
#include "methods/differentiation/UDerDifDiv.h"
#include "methods/differentiation/UAjustePoliDer.h"
#include "methods/differentiation/UDerivadaPouco.h"
#include "methods/differentiation/UDerivadaPouco2.h"
#include "methods/differentiation/UDerivadaFun.h"
#include "methods/integration/UDupla.h"
#include "methods/integration/UDuplaFun.h"
#include "methods/integration/UIntegralFourier.h"
#include "methods/integration/UIntegralFun.h"
#include "methods/integration/UIntegralFunCotes.h"
#include "methods/integration/UIntegralFunGauss.h"
#include "methods/integration/UIntegralImp.h"
#include "methods/integration/UIntegralMul.h"
#include "methods/integration/UIntegralMulFunGauss.h"
#include "methods/integration/UIntegralRhom.h"
#include "methods/integration/UIntegralRichardson.h"
#include "methods/integration/UTripla.h"
#include "methods/integration/UTriplaFun.h"
#include "methods/roots/URaizPol.h"
#include "methods/roots/URaizPolLaguerre.h"
#include "methods/roots/URaizPolNewton.h"
#include "methods/roots/UBrown.h"
#include "methods/roots/UNewtonRaphson.h"
#include "methods/roots/OneEquationRootWindow.h"
// The curve-fitting windows.
#include "methods/fitting/UAjusteMulI.h"
#include "methods/fitting/UAjusteMulS.h"
#include "methods/fitting/UAjustePeri.h"
#include "methods/fitting/UAjustePeriOPt.h"
#include "methods/fitting/UChebyshev.h"
#include "methods/fitting/UAjustePoli.h"
// The difference-table and interpolation windows.
#include "methods/interpolation/UAscendente.h"
#include "methods/interpolation/UDifDiv.h"
#include "methods/interpolation/UExtrapolacao.h"
#include "methods/interpolation/UGregory.h"
#include "methods/interpolation/UInterRacional.h"
#include "methods/interpolation/ULagrange.h"
#include "methods/interpolation/ULagrangeBi.h"
#include "methods/interpolation/ULagrangeBiMul.h"
#include "methods/interpolation/UOperadores.h"
#include "methods/interpolation/UOperadoresFun.h"
#include "methods/interpolation/USplines.h"
#include "methods/interpolation/USplinesBi.h"
// The optimisation windows.
#include "methods/optimization/UOtimAurea.h"
#include "methods/optimization/UOtimDiscreta.h"
#include "methods/optimization/UOtimGradiente.h"
#include "methods/optimization/UOtimNelder.h"
#include "methods/optimization/UOtimNew.h"
#include "methods/optimization/UOtimPowell.h"
#include "methods/optimization/UOtimQuad.h"
#include "methods/optimization/UOtimRandom.h"
// The differential-equation windows.
#include "methods/equations/UEquacaoDiferenca.h"
#include "methods/equations/UEquacaoDiferencaMul.h"
#include "methods/equations/UEuler.h"
#include "methods/equations/UEulerMulVar.h"
#include "methods/equations/URungeMul.h"
#include "methods/equations/URungeMulVar.h"
#include "methods/equations/URungeKutta.h"
#include "methods/equations/UTaylor.h"
#include "methods/equations/UTaylorExpansao.h"
#include "methods/equations/UTaylorExpansaoFun.h"
#include "methods/equations/UTransfFourier.h"
#include "methods/equations/UTransfFourier2D.h"
#include "shell/Registry.h"
#include "shell/UFormato.h"
#include "methods/utilities/UTabelaFun.h"
// The utility windows.
#include "methods/utilities/Calc1.h"
#include "methods/utilities/UAvalExp.h"
#include "methods/utilities/UAvalPol.h"
#include "methods/utilities/UCombinatoria.h"
#include "methods/utilities/UTabelaFunDuas.h"
#include "methods/utilities/UTabelaTaylor.h"
#include "methods/utilities/UTrocadeVar.h"
#include "methods/utilities/UTrocadeVarMul.h"
#include "methods/utilities/UTrocadeVarMulFun.h"
// The matrix windows.
#include "methods/linear/UAutoValor.h"
#include "methods/linear/UAutoValorComplexo.h"
#include "methods/linear/UCarMatriz.h"
#include "methods/linear/UCarMatrizCompl.h"
#include "methods/linear/UInversa.h"
#include "methods/linear/UIterativo.h"
#include "methods/linear/UOperMatriz.h"
#include "methods/linear/UOperMatrizCompl.h"
#include "methods/linear/USistemas.h"
// The LP/MIP engine's window.
#include "lpengine/USimplexInt.h"
#include "methods/programming/USimplex.h"
#include "methods/programming/UProgBin.h"
#include "methods/programming/UProgKnap.h"
#include "methods/programming/UProgMIPBB.h"
#include "methods/programming/UProgQuad.h"
#include "methods/programming/UProgCut.h"
#include "methods/programming/USimplexAnal.h"
#include "methods/programming/USimplexAnalR.h"

void RegistraJanelasConhecidas()
{
    static bool feito = false;
    if (feito) return;
    feito = true;
    RegistraClasseJanela<TfrmFormato>();
    RegistraClasseJanela<TfrmTabelaFun>();
    // The difference-table and interpolation windows.
    RegistraClasseJanela<TfrmOperadores>();
    RegistraClasseJanela<TfrmOperadoresFun>();
    RegistraClasseJanela<TfrmGregory>();
    RegistraClasseJanela<TfrmLagrange>();
    RegistraClasseJanela<TfrmSplines>();
    RegistraClasseJanela<Tfrmdifdiv>();
    RegistraClasseJanela<TfrmAscendente>();
    RegistraClasseJanela<TfrmExtrapolacao>();
    RegistraClasseJanela<TfrmInterRacional>();
    RegistraClasseJanela<TfrmLagrangeBi>();
    RegistraClasseJanela<TfrmSplinesBi>();
    RegistraClasseJanela<TfrmLagrangeBiMul>();
    // The curve-fitting windows.
    RegistraClasseJanela<TfrmAjusteMulI>();
    RegistraClasseJanela<TfrmAjusteMulS>();
    RegistraClasseJanela<TfrmAjustePoli>();
    RegistraClasseJanela<TfrmAjustePeri>();
    RegistraClasseJanela<TfrmAjustePeriOPt>();
    RegistraClasseJanela<TfrmChebyshev>();
    // The utility windows.
    RegistraClasseJanela<TfrmTabelaFunDuas>();
    RegistraClasseJanela<TfrmTrocadeVar>();
    RegistraClasseJanela<TfrmTrocadeVarMul>();
    RegistraClasseJanela<TfrmTrocadeVarMulFun>();
    RegistraClasseJanela<TfrmCombinatoria>();
    RegistraClasseJanela<TfrmTabelaTaylor>();
    RegistraClasseJanela<TfrmAvalPol>();
    RegistraClasseJanela<TCalculadora>();
    RegistraClasseJanela<TfrmAvalExp>();
    // The matrix windows.
    RegistraClasseJanela<TfrmInversa>();
    RegistraClasseJanela<TfrmSistemas>();
    RegistraClasseJanela<TfrmIterativo>();
    RegistraClasseJanela<TfrmAutoValor>();
    RegistraClasseJanela<TfrmAutoValorComplexo>();
    RegistraClasseJanela<TfrmCarMatriz>();
    RegistraClasseJanela<TfrmOperMatriz>();
    RegistraClasseJanela<TfrmCarMatrizCompl>();
    RegistraClasseJanela<TfrmOperMatrizCompl>();
    RegistraClasseJanela<TfrmSimplexInt>();
    RegistraClasseJanela<TfrmSimplex>();
    RegistraClasseJanela<TfrmProgBin>();
    RegistraClasseJanela<TfrmProgKnap>();
    RegistraClasseJanela<TfrmProgMIPBB>();
    RegistraClasseJanela<TfrmProgQuad>();
    RegistraClasseJanela<TfrmProgCut>();
    RegistraClasseJanela<TfrmSimplexAnal>();
    RegistraClasseJanela<TfrmSimplexAnalR>();
    RegistraClasseJanela<TfrmBissecao>();
    RegistraClasseJanela<TfrmCordas>();
    RegistraClasseJanela<TfrmPegaso>();
    RegistraClasseJanela<TfrmNewton>();
    RegistraClasseJanela<TfrmMIterativo>();
    RegistraClasseJanela<TfrmSecantes>();
    RegistraClasseJanela<Tfrmmuller>();
    RegistraClasseJanela<TfrmRaizPol>();
    RegistraClasseJanela<TfrmRaizPolNewton>();
    RegistraClasseJanela<TfrmRaizPolLaguerre>();
    RegistraClasseJanela<TfrmNewtonRaphson>();
    RegistraClasseJanela<TfrmBrown>();
    RegistraClasseJanela<TfrmIntegral>();
    RegistraClasseJanela<TfrmIntegralFun>();
    RegistraClasseJanela<TfrmIntegralMul>();
    RegistraClasseJanela<TfrmIntegralMulFun>();
    RegistraClasseJanela<TfrmIntegralFunGauss>();
    RegistraClasseJanela<TfrmIntegralMulFunGauss>();
    RegistraClasseJanela<TfrmDupla>();
    RegistraClasseJanela<TfrmDuplaFun>();
    RegistraClasseJanela<TfrmTripla>();
    RegistraClasseJanela<TfrmTriplaFun>();
    RegistraClasseJanela<TfrmIntegralFunCotes>();
    RegistraClasseJanela<TfrmIntegralImp>();
    RegistraClasseJanela<TfrmIntegralRichardson>();
    RegistraClasseJanela<TfrmIntegralRhom>();
    RegistraClasseJanela<TfrmIntegralFourier>();
    // The differential-equation windows.
    RegistraClasseJanela<TfrmTaylor>();
    RegistraClasseJanela<TfrmRungeKutta>();
    RegistraClasseJanela<TfrmEuler>();
    RegistraClasseJanela<TfrmTransfFourier>();
    RegistraClasseJanela<TfrmTransfFourier2D>();
    RegistraClasseJanela<TfrmRungeMulVar>();
    RegistraClasseJanela<TfrmEulerMulVar>();
    RegistraClasseJanela<TfrmRungeMul>();
    RegistraClasseJanela<TfrmTaylorExpansao>();
    RegistraClasseJanela<TfrmTaylorExpansaoFun>();
    // The differentiation windows.
    RegistraClasseJanela<TfrmDerivada>();
    RegistraClasseJanela<TfrmDerivadaLag>();
    RegistraClasseJanela<TfrmDerDifDiv>();
    RegistraClasseJanela<TfrmDerivAscendente>();
    RegistraClasseJanela<TfrmAjustePoliDer>();
    RegistraClasseJanela<TfrmDerivadaPouco>();
    RegistraClasseJanela<TfrmDerivadaPouco2>();
    RegistraClasseJanela<TfrmDerivadaFun>();
    RegistraClasseJanela<TfrmEquacaoDiferenca>();
    RegistraClasseJanela<TfrmEquacaoDiferencaMul>();
    // The optimisation windows.
    RegistraClasseJanela<TfrmOtimAurea>();
    RegistraClasseJanela<TfrmOtimDiscreta>();
    RegistraClasseJanela<TfrmOtimNew>();
    RegistraClasseJanela<TfrmOtimNelder>();
    RegistraClasseJanela<TfrmOtimPowell>();
    RegistraClasseJanela<TfrmOtimGradiente>();
    RegistraClasseJanela<TfrmOtimQuad>();
    RegistraClasseJanela<TfrmOtimRandom>();
}
