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
#include "lpengine/window/USimplexInt.h"
#include "methods/programming/USimplex.h"
#include "methods/programming/UProgBin.h"
#include "methods/programming/UProgKnap.h"
#include "methods/programming/UProgMIPBB.h"
#include "methods/programming/UProgQuad.h"
#include "methods/programming/UProgCut.h"
#include "methods/programming/USimplexAnal.h"
#include "methods/programming/USimplexAnalR.h"

// Fills the table that WindowFactoryOf searches. Each line stores a small function under the name
// that the class gives in its Qt meta-object; no window is made until that function is called. A
// class listed here must derive from QWidget, have a default constructor and carry its own
// Q_OBJECT: without the macro, className() gives the name of the nearest base that has it, and the
// factory lands under that key. The table is a hash, so the order of the lines has no effect as
// long as the names differ.
void RegisterKnownWindows()
{
    // The flag lasts as long as the program and guards the whole list. Without it a second call
    // would insert every factory again and replace one registered in the meantime under the same
    // name.
    static bool done = false;
    if (done) return;
    // From here on a further call returns at once, so it does not bring back a class taken out
    // with UnregisterWindowClass; that class needs its own RegisterWindowClass call.
    done = true;
    // TfrmFormato::NovoClick opens another window of this class by its name written as text. The
    // compiler does not see that link, so renaming the class means changing the string there as
    // well.
    RegisterWindowClass<TfrmFormato>();
    RegisterWindowClass<TfrmTabelaFun>();
    // The difference-table and interpolation windows.
    RegisterWindowClass<TfrmOperadores>();
    // Whole names are matched: TfrmOperadores and TfrmOperadoresFun are separate entries although
    // one name begins with the other. The same holds for later pairs such as TfrmDupla and
    // TfrmDuplaFun.
    RegisterWindowClass<TfrmOperadoresFun>();
    RegisterWindowClass<TfrmGregory>();
    RegisterWindowClass<TfrmLagrange>();
    RegisterWindowClass<TfrmSplines>();
    // The lookup minds upper and lower case. The key is "Tfrmdifdiv", with small letters, although
    // the header is spelled UDifDiv.h; asking for "TfrmDifDiv" would find no factory.
    RegisterWindowClass<Tfrmdifdiv>();
    RegisterWindowClass<TfrmAscendente>();
    RegisterWindowClass<TfrmExtrapolacao>();
    RegisterWindowClass<TfrmInterRacional>();
    RegisterWindowClass<TfrmLagrangeBi>();
    RegisterWindowClass<TfrmSplinesBi>();
    RegisterWindowClass<TfrmLagrangeBiMul>();
    // The curve-fitting windows.
    RegisterWindowClass<TfrmAjusteMulI>();
    RegisterWindowClass<TfrmAjusteMulS>();
    RegisterWindowClass<TfrmAjustePoli>();
    RegisterWindowClass<TfrmAjustePeri>();
    // The capitals "OP" before the small "t" are part of the key, so text that names this class
    // must spell it the same way.
    RegisterWindowClass<TfrmAjustePeriOPt>();
    RegisterWindowClass<TfrmChebyshev>();
    // The utility windows.
    RegisterWindowClass<TfrmTabelaFunDuas>();
    RegisterWindowClass<TfrmTrocadeVar>();
    RegisterWindowClass<TfrmTrocadeVarMul>();
    RegisterWindowClass<TfrmTrocadeVarMulFun>();
    RegisterWindowClass<TfrmCombinatoria>();
    RegisterWindowClass<TfrmTabelaTaylor>();
    RegisterWindowClass<TfrmAvalPol>();
    // The key is the bare class name "TCalculadora". Nothing in the table relies on the "Tfrm"
    // beginning that the other classes share.
    RegisterWindowClass<TCalculadora>();
    RegisterWindowClass<TfrmAvalExp>();
    // The matrix windows.
    RegisterWindowClass<TfrmInversa>();
    RegisterWindowClass<TfrmSistemas>();
    RegisterWindowClass<TfrmIterativo>();
    RegisterWindowClass<TfrmAutoValor>();
    RegisterWindowClass<TfrmAutoValorComplexo>();
    RegisterWindowClass<TfrmCarMatriz>();
    RegisterWindowClass<TfrmOperMatriz>();
    RegisterWindowClass<TfrmCarMatrizCompl>();
    RegisterWindowClass<TfrmOperMatrizCompl>();
    // The linear, integer and quadratic programming windows start here. The first has its header
    // under lpengine and the others under methods/programming, but the folder plays no part in the
    // key.
    RegisterWindowClass<TfrmSimplexInt>();
    RegisterWindowClass<TfrmSimplex>();
    RegisterWindowClass<TfrmProgBin>();
    RegisterWindowClass<TfrmProgKnap>();
    RegisterWindowClass<TfrmProgMIPBB>();
    RegisterWindowClass<TfrmProgQuad>();
    RegisterWindowClass<TfrmProgCut>();
    RegisterWindowClass<TfrmSimplexAnal>();
    RegisterWindowClass<TfrmSimplexAnalR>();
    // The root-finding windows start here. From this line to Tfrmmuller no include above is named
    // after the class, so check these seven before removing a header that seems to serve nothing.
    RegisterWindowClass<TfrmBissecao>();
    RegisterWindowClass<TfrmCordas>();
    RegisterWindowClass<TfrmPegaso>();
    RegisterWindowClass<TfrmNewton>();
    RegisterWindowClass<TfrmMIterativo>();
    RegisterWindowClass<TfrmSecantes>();
    // Another key with a small letter after the prefix: "Tfrmmuller".
    RegisterWindowClass<Tfrmmuller>();
    RegisterWindowClass<TfrmRaizPol>();
    RegisterWindowClass<TfrmRaizPolNewton>();
    RegisterWindowClass<TfrmRaizPolLaguerre>();
    RegisterWindowClass<TfrmNewtonRaphson>();
    RegisterWindowClass<TfrmBrown>();
    // The integration windows start here. There is no include named UIntegral.h or
    // UIntegralMulFun.h, so TfrmIntegral and TfrmIntegralMulFun are declared through headers with
    // other names.
    RegisterWindowClass<TfrmIntegral>();
    RegisterWindowClass<TfrmIntegralFun>();
    RegisterWindowClass<TfrmIntegralMul>();
    RegisterWindowClass<TfrmIntegralMulFun>();
    RegisterWindowClass<TfrmIntegralFunGauss>();
    RegisterWindowClass<TfrmIntegralMulFunGauss>();
    RegisterWindowClass<TfrmDupla>();
    RegisterWindowClass<TfrmDuplaFun>();
    RegisterWindowClass<TfrmTripla>();
    RegisterWindowClass<TfrmTriplaFun>();
    RegisterWindowClass<TfrmIntegralFunCotes>();
    RegisterWindowClass<TfrmIntegralImp>();
    RegisterWindowClass<TfrmIntegralRichardson>();
    RegisterWindowClass<TfrmIntegralRhom>();
    RegisterWindowClass<TfrmIntegralFourier>();
    // The differential-equation windows.
    RegisterWindowClass<TfrmTaylor>();
    RegisterWindowClass<TfrmRungeKutta>();
    RegisterWindowClass<TfrmEuler>();
    RegisterWindowClass<TfrmTransfFourier>();
    RegisterWindowClass<TfrmTransfFourier2D>();
    RegisterWindowClass<TfrmRungeMulVar>();
    RegisterWindowClass<TfrmEulerMulVar>();
    RegisterWindowClass<TfrmRungeMul>();
    RegisterWindowClass<TfrmTaylorExpansao>();
    RegisterWindowClass<TfrmTaylorExpansaoFun>();
    // The differentiation windows.
    RegisterWindowClass<TfrmDerivada>();
    RegisterWindowClass<TfrmDerivadaLag>();
    RegisterWindowClass<TfrmDerDifDiv>();
    // A different class from the TfrmAscendente registered with the interpolation windows; both
    // stay in the table because their full names differ. It has no include of its own name either.
    RegisterWindowClass<TfrmDerivAscendente>();
    RegisterWindowClass<TfrmAjustePoliDer>();
    RegisterWindowClass<TfrmDerivadaPouco>();
    RegisterWindowClass<TfrmDerivadaPouco2>();
    RegisterWindowClass<TfrmDerivadaFun>();
    // The headers of these two stand among the differential-equation includes. Moving the lines to
    // that group would change nothing at run time.
    RegisterWindowClass<TfrmEquacaoDiferenca>();
    RegisterWindowClass<TfrmEquacaoDiferencaMul>();
    // The optimisation windows.
    RegisterWindowClass<TfrmOtimAurea>();
    RegisterWindowClass<TfrmOtimDiscreta>();
    RegisterWindowClass<TfrmOtimNew>();
    RegisterWindowClass<TfrmOtimNelder>();
    RegisterWindowClass<TfrmOtimPowell>();
    RegisterWindowClass<TfrmOtimGradiente>();
    RegisterWindowClass<TfrmOtimQuad>();
    // The template makes the object with new and converts it to QWidget*, so it needs the full
    // class definition; a forward declaration in place of the include would not compile.
    RegisterWindowClass<TfrmOtimRandom>();
}
